procedure TxtDrinkToOnGetText(var Text: String);
begin
  WindowEnd := StrToIntDef(Trim(Text), 0);
end;
